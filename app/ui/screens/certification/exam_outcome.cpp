/*
 * Turns the profile and failed exchanges into the texts the exam screen shows.
 */
#include "exam_outcome.h"

#include "core/content/text_trim.h"
#include "platform_error.h"

QString examHolderName(const std::optional<UserProfile>& profile)
{
    // A blank or whitespace-only name trims to empty and so gives the fallback.
    const QString name = profile ? text::trim(profile->name) : QString();
    return name.isEmpty() ? QStringLiteral("Candidat") : name;
}

QString examErrorMessage(std::exception_ptr error)
{
    try {
        // Rethrown to pick the text by exception type; any other type falls through to the
        // connection message.
        std::rethrow_exception(error);
    } catch (const platform::FunctionsError& refused) {
        if (refused.message && !refused.message->isEmpty())
            return *refused.message;
        return QStringLiteral("L'examen n'est pas disponible pour le moment.");
    } catch (...) {
    }
    return QStringLiteral("L'examen n'est pas disponible pour le moment. Vérifiez votre connexion.");
}
