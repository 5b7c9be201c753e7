#pragma once
// A USB stick for tests: a file-system image of its own, mounted at a
// folder, and mounted again as a stick is after a power cut, a reboot, or
// when pulled and put back: from another loop device each time, as sdb
// becomes sdc, so that its folders have another device number. ext4 goes
// through the kernel's driver, exFAT (as most sticks are) through
// exfat-fuse, a FUSE driver. Needs root, /dev/loop-control, the file
// system's tools and its driver (the kernel's ext4, or exfat-fuse and
// /dev/fuse): where the machine lacks one, ok() is false with why() and the
// test skips. On a machine that has them a stick that cannot be made or
// mounted fails the test (ok() is false too, so that the test stops), and so
// does a pull whose FUSE driver does not let go of the device.
#include <QString>

namespace testing_support {

class Stick {
public:
    enum class Kind { Ext4, ExFat };
    // A new, empty file system of 8 MB in the image file (by default beside
    // the mount point, "<mountPoint>.img"), mounted at `mountPoint` (made
    // when missing).
    Stick(Kind kind, const QString& mountPoint, const QString& image = {});
    ~Stick();
    Stick(const Stick&) = delete;
    Stick& operator=(const Stick&) = delete;

    bool ok() const { return why_.isEmpty(); }
    QString why() const { return why_; }
    // Unmounted (the stick pulled): its mount point is an empty folder, and
    // an exFAT stick's FUSE driver has closed the device (else the test
    // fails: what it still writes could reach the image after the next
    // device shows it).
    void pull();
    // Mounted again from another device than the last mount; false (with
    // why()) when it cannot be.
    [[nodiscard]] bool putBack();
    // putBack() in a test: a stick that does not come back fails it.
    void comeBack();
    // The device number of the mount as it is now.
    quint64 device() const;
    bool mounted() const { return mounted_; }

private:
    [[nodiscard]] bool mount();
    Kind kind_;
    QString image_, mountPoint_, loop_, why_;
    bool lacking_ = false;  // why_ is something the machine lacks: the test skips
    QString fuseDriver_;  // the process number of the FUSE driver of the mount, when known
    bool mounted_ = false;
    quint64 lastDevice_ = 0;
};

}  // namespace testing_support
