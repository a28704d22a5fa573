/*
 * Holds the process-wide animation switch in one file-local flag, which is on by default.
 */
#include "motion.h"

namespace motion {
namespace {
bool enabled = true;
}

bool animationsEnabled()
{
    return enabled;
}
void setAnimationsEnabled(bool value)
{
    enabled = value;
}
} // namespace motion
