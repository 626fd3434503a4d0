#pragma once

// Opening files, addresses and programs through the desktop.
class TmySystem {
public:
};
