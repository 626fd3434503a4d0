#pragma once

#include <memory>

// The application's configuration of the framework: its folders, name and
// version, database structure number and phrase table. Runs once, between the
// framework's two start passes.
class tORVOS_KVX {
public:
    // False when the framework's second start pass failed (KVX->StartError says why).
    bool init();
};

extern std::unique_ptr<tORVOS_KVX> orvo_kvx;

void CreateConfigurator();
