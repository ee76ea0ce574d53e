#pragma once

#include <QLatin1StringView>

// Who made the program and where to reach them. Every window that shows one of
// these reads it from here, so each is written once. The reserved .example
// domain keeps every address pointing nowhere real.
namespace Identity {

inline constexpr QLatin1StringView AuthorName{"Brenlow Software"};
inline constexpr QLatin1StringView DateText{"December 2026"};
inline constexpr QLatin1StringView MakerDomain{"brenlow.example"};
inline constexpr QLatin1StringView WebAddress{"https://brenlow.example/"};
inline constexpr QLatin1StringView DonationAddress{"https://brenlow.example/donate"};
inline constexpr QLatin1StringView SupportEmail{"support@brenlow.example"};

} // namespace Identity
