#pragma once

// A catalog whose files this process cannot write, as on read-only media: for the scope's
// life the files and their folder lose their write bits and, when the tests run as root (whom
// permissions do not stop), the process acts as an unprivileged user.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tunedex::testing {

class UnwritableCatalog {
public:
    explicit UnwritableCatalog(const std::string& baseName)
        : folder_(std::filesystem::path(baseName).parent_path()), baseName_(baseName) {
        using std::filesystem::perms;
        for (const char* extension : kExtensions)
            std::filesystem::permissions(
                baseName_ + extension, perms::owner_read | perms::group_read | perms::others_read);
        // Readable and searchable by the unprivileged user, writable by nobody.
        std::filesystem::permissions(folder_, perms::owner_read | perms::owner_exec |
                                                  perms::group_read | perms::group_exec |
                                                  perms::others_read | perms::others_exec);
        if (::geteuid() == 0) {
            EXPECT_EQ(::seteuid(kUnprivilegedUser), 0);
            switchedUser_ = true;
        }
    }
    ~UnwritableCatalog() {
        if (switchedUser_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
        using std::filesystem::perms;
        std::filesystem::permissions(folder_, perms::owner_all);
        for (const char* extension : kExtensions)
            std::filesystem::permissions(baseName_ + extension,
                                         perms::owner_read | perms::owner_write);
    }
    UnwritableCatalog(const UnwritableCatalog&) = delete;
    UnwritableCatalog& operator=(const UnwritableCatalog&) = delete;

private:
    static constexpr uid_t kUnprivilegedUser = 65534;  // "nobody"
    static constexpr const char* kExtensions[] = {".st", ".nx", ".mp"};
    std::filesystem::path folder_;
    std::string baseName_;
    bool switchedUser_ = false;
};

}  // namespace tunedex::testing
