#pragma once

// Percentages.
class TMyMath {
public:
};
