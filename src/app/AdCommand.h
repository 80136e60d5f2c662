// How a script steers the offline rewarded-video service (ad available, unavailable,
// reward, close, fail).
#pragma once

namespace quenby {

enum class AdCommand { Available, Unavailable, Reward, Close, Fail };

}  // namespace quenby
