#pragma once

#include <QString>

#include <stdexcept>

// A corpus that cannot be read or does not follow its format. The message is
// French and ready to show after "Erreur : ".
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const QString& message)
        : std::runtime_error(message.toStdString())
        , _message(message)
    {
    }

    const QString& message() const noexcept { return _message; }

private:
    QString _message;
};
