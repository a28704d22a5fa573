#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// A long corpus text kept as its UTF-8 bytes, about half the memory of UTF-16
// for French prose. It becomes a QString only where it is shown or searched.
class Utf8Text {
public:
    Utf8Text() = default;
    // Bytes already checked as UTF-8 (the corpus parser does).
    explicit Utf8Text(std::string_view utf8)
        : _bytes(utf8.data(), qsizetype(utf8.size()))
    {
    }
    explicit Utf8Text(const QString& text)
        : _bytes(text.toUtf8())
    {
    }
    // Checked UTF-8 bytes owned elsewhere, which must outlive the text.
    static Utf8Text borrowing(std::string_view utf8)
    {
        Utf8Text text;
        text._bytes = QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size()));
        return text;
    }

    // The text as UTF-16; a leading U+FEFF is kept.
    QString toString() const { return decode(view()); }
    std::string_view view() const { return {_bytes.constData(), std::size_t(_bytes.size())}; }
    bool isEmpty() const { return _bytes.isEmpty(); }

    // Checked UTF-8 as UTF-16 in storage of exactly its size; a leading U+FEFF
    // is kept (QString::fromUtf8 would drop it).
    static QString decode(std::string_view utf8);

    bool operator==(const Utf8Text&) const = default;

private:
    QByteArray _bytes;
};
