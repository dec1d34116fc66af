#pragma once
// Resources by id from the manifest. Not built yet: the application creates
// and deletes it; nothing is parsed.
namespace QVCommon {

class ResourceManager {
public:
    virtual ~ResourceManager() = default;
};

} // namespace QVCommon
