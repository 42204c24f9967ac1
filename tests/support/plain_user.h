#pragma once
// The file permissions as a plain user meets them, also when the tests run
// as the superuser (as CI runs them): while a PlainUserPermissions lives, the
// calling thread works without the capabilities that let the superuser
// write into any folder and open any file (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH, CAP_FOWNER); they come back when it ends.
//
//   QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
//   PlainUserPermissions plain;
//   ASSERT_TRUE(plain.ok());
//   EXPECT_THROW(book.save(dir + "/RAB.xls"), XlsError);   // refused, even as root
//
// The capabilities are the calling thread's own: work done on another
// thread keeps them.
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class PlainUserPermissions {
public:
    PlainUserPermissions() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof saved_);
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        ok_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PlainUserPermissions() {
        if (ok_) ::syscall(SYS_capset, &header_, saved_);
    }
    PlainUserPermissions(const PlainUserPermissions&) = delete;
    PlainUserPermissions& operator=(const PlainUserPermissions&) = delete;

    // False when the capabilities could not be lowered.
    bool ok() const { return ok_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool ok_ = false;
};
