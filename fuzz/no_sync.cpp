// Linked into the targets that write catalogs: a fuzz run's files are thrown away, so waiting
// for the disk to keep them only slows the run. Everything else the library does stays as it is.

#include <unistd.h>

extern "C" int fsync(int) {
    return 0;
}

extern "C" int fdatasync(int) {
    return 0;
}
