#pragma once
// A tmpfs of a given size mounted for the life of the object, for what a full disk does. Mounting
// needs root: Mounted() says whether it worked.
#include <sys/mount.h>

#include <filesystem>
#include <string>

namespace tramel::test {

class SmallDisk {
public:
    // `size` as mount(8) takes it ("64k", "2m").
    SmallDisk(const std::filesystem::path& at, const std::string& size) : at_(at) {
        std::filesystem::create_directories(at_);
        mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

}  // namespace tramel::test
