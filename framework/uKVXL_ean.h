#pragma once

// EAN-13 codes made from record ids, and EAN-8 checks.
class TCode_Ean {
public:
};
