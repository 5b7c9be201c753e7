/*
 * Logs a failure the caller chose to go on after, with why it does not matter there and, when
 * given, its reason.
 */
#include "platform/result.h"

#include <QLoggingCategory>

// Info messages stay hidden unless this category is enabled, since warnings are its default
// threshold.
Q_LOGGING_CATEGORY(lcResult, "corvanth.result", QtWarningMsg)

namespace plat {

void ignoreFailure(bool succeeded, const char* why)
{
    if (!succeeded) qCInfo(lcResult) << "going on after a failure -" << why;
}

void ignoreFailure(bool succeeded, const QString& reason, const char* why)
{
    if (!succeeded) qCInfo(lcResult) << "going on after a failure (" << reason << ") -" << why;
}

}  // namespace plat
