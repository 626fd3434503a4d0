#pragma once

// What the per-object KPI reports share: one engine run per object of the
// criteria's scope, each with the criteria switched to that one object.

#include <functional>

class TORVO_HD;
struct tMaszyny_rec;

// The result row each object's figures are left in.
inline constexpr int KpiObjectRow = 1;

// For every entry 0 .. maszyn-1 of the criteria's object list that has an id: the
// engine's period := the criteria's, row KpiObjectRow reset, the scope := that
// object, an aggregate run (without weight-0 events when noW0), then each.
// A run that lasts shows its progress with "Przerwij"; it ends after the
// object at hand once that is pressed or stopRequested turns true (the host
// sends "stop" when it closes). The criteria's scope is back as it was on
// every way out. False when stopped, or when a run could not read the
// database (the user has been told); the rest is skipped.
bool RunPerObject(TORVO_HD& hd, bool noW0, const bool& stopRequested,
                  const std::function<void(const tMaszyny_rec&)>& each);
