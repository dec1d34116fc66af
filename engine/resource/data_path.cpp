/*
 * Asks the shared path resolver for a real path and lets accept turn the answer into true or
 * false. A refusal is logged, a name that is merely not found fails silently, and realPath changes
 * only on success.
 */
#include "engine/resource/data_path.h"

#include "engine/core/log.h"
#include "platform/fs/PathResolver.h"

namespace {

bool accept(const platform::fs::ResolvedPath &resolved, const std::string &name, std::string &realPath,
            bool *refused)
{
    // Written for every outcome, so a caller that passes it can tell a refused name from a missing
    // one.
    if (refused)
        *refused = resolved.refused();
    if (resolved.refused()) {
        logMessage("Resource: refused path '%s' (%s), WARNING", name.c_str(),
                   platform::fs::describeRefusal(resolved.status));
        return false;
    }
    if (resolved.status != platform::fs::PathStatus::Found)
        return false;
    realPath = resolved.path;
    return true;
}

} // namespace

bool resolveDataPath(const std::string &name, std::string &realPath, bool *refused)
{
    return accept(platform::fs::dataPathResolver().resolve(name), name, realPath, refused);
}

bool resolveDataPathForWrite(const std::string &name, std::string &realPath)
{
    return accept(platform::fs::dataPathResolver().resolveForWrite(name), name, realPath, nullptr);
}
