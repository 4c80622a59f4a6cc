#include "extended.h"

#include <array>
#include <cassert>

namespace zmr {
namespace {

// Hexadecimal literals so that each entry is the nearest 80-bit value by
// construction, not by the compiler's decimal conversion.
constexpr std::array<Extended, 32> kLow = {
    0x1.0p0L, 0x1.4p3L,
    0x1.9p6L, 0x1.f4p9L,
    0x1.388p13L, 0x1.86ap16L,
    0x1.e848p19L, 0x1.312dp23L,
    0x1.7d784p26L, 0x1.dcd65p29L,
    0x1.2a05f2p33L, 0x1.74876e8p36L,
    0x1.d1a94a2p39L, 0x1.2309ce54p43L,
    0x1.6bcc41e9p46L, 0x1.c6bf52634p49L,
    0x1.1c37937e08p53L, 0x1.6345785d8ap56L,
    0x1.bc16d674ec8p59L, 0x1.158e460913dp63L,
    0x1.5af1d78b58c4p66L, 0x1.b1ae4d6e2ef5p69L,
    0x1.0f0cf064dd592p73L, 0x1.52d02c7e14af68p76L,
    0x1.a784379d99db42p79L, 0x1.08b2a2c28029094p83L,
    0x1.4adf4b7320334b9p86L, 0x1.9d971e4fe8401e74p89L,
    0x1.027e72f1f1281308p93L, 0x1.431e0fae6d7217cap96L,
    0x1.93e5939a08ce9dbep99L, 0x1.f8def8808b02452cp102L,
};

constexpr std::array<Extended, 16> kMid = {
    0x1.0p0L, 0x1.3b8b5b5056e16b3cp106L,
    0x1.84f03e93ff9f4daap212L, 0x1.df67562d8b362946p318L,
    0x1.27748f9301d319cp425L, 0x1.6c2d4256ffcc2f54p531L,
    0x1.c0e1ef1a724eaad6p637L, 0x1.14a52dffc679926p744L,
    0x1.54fdd7f73bf3bd1cp850L, 0x1.a44df832b8d45f18p956L,
    0x1.03085e53e599c6ecp1063L, 0x1.3f484e01b72015a4p1169L,
    0x1.898bc6215df1542ep1275L, 0x1.e515380fd36138b2p1381L,
    0x1.2af495c3d7efe7a8p1488L, 0x1.707db1b80f2b44c4p1594L,
};

constexpr std::array<Extended, kMaxHighPowerStep + 1> kHigh = {
    0x1.0p0L, 0x1.c633415d4c1d238ep1700L,
    0x1.92eceb0d02ea182ep3401L, 0x1.65706a7673274fc8p5102L,
    0x1.3d1676bb8a7abbcap6803L, 0x1.194aa9804143e14cp8504L,
    0x1.f312ba4bb116b516p10204L, 0x1.babb91457e4fe7fp11905L,
    0x1.88c0a40514412f36p13606L, 0x1.5c6a22c4ddaab3ep15307L,
};

}  // namespace

Extended PowerOfTenLow(int n) {
  assert(n >= 0 && n < 32);
  return kLow[static_cast<std::size_t>(n)];
}

Extended PowerOfTenMid(int j) {
  assert(j >= 0 && j < 16);
  return kMid[static_cast<std::size_t>(j)];
}

Extended PowerOfTenHigh(int m) {
  assert(m >= 0 && m <= kMaxHighPowerStep);
  return kHigh[static_cast<std::size_t>(m)];
}

}  // namespace zmr
