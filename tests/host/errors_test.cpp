// The error numbers a failed file operation is reported with: the recovery shows its own
// message for some of them and the number itself for the rest, so each must stay the
// number the users know.
#include "host/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace oredit {
namespace {

TEST(FileErrorCode, EachSystemErrorGetsItsNumber) {
    const struct {
        int errnoValue;
        int code;
    } cases[] = {{ENOENT, 53},       {ENOSPC, 61}, {EFBIG, 61},   {EDQUOT, 61},
                 {ENAMETOOLONG, 64}, {EINVAL, 64}, {EISDIR, 64},  {EACCES, 70},
                 {EPERM, 70},        {EROFS, 70},  {ENOTDIR, 76}, {ETIMEDOUT, 71},
                 {EIO, 75},          {EBUSY, 75},  {ETXTBSY, 75}, {0, 75}};
    for (const auto& c : cases)
        EXPECT_EQ(fileErrorCode(c.errnoValue), c.code) << std::strerror(c.errnoValue);
}

}  // namespace
}  // namespace oredit
