#pragma once

// Bits of a byte and Boolean texts.
class TmyLogic {
public:
};
