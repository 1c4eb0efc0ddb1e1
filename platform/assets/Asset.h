// The base of everything that is loaded from a file and shared: textures, materials, clips, fonts, data records.
// Hold one by Ref. Once it is destroyed, by a script or by the unloading of its bundle, every Ref of it tests false.
#pragma once

#include "platform/scene/Object.h"
#include "platform/types/ClassInfo.h"

namespace Orvid {

class Asset : public Object {
public:
    static void Describe(Class<Asset>& type);

    // How many assets of the class, or of one derived from it, exist and are not destroyed.
    static size_t LiveCount(const ClassInfo& type);
    template <class T = Asset>
    static size_t LiveCount() {
        return LiveCount(ClassOf<T>());
    }

    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    ~Asset() override;

protected:
    Asset();
};

}  // namespace Orvid
