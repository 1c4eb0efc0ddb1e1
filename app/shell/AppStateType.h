// The values of AppConst::AppState.
#pragma once

namespace Morvane {

struct AppStateType {
    static constexpr int None = 0;
    static constexpr int Playing = 1;
    static constexpr int Exiting = 2;
};

}  // namespace Morvane
