#pragma once

// Creates the production-data link's process-wide objects once, in their
// fixed order: the add-on's phrases, the tables, the tool set, the market
// tools, the code names, the fixed and the configurable shift calendars, the
// MES database provider with its table accessors and the configuration store.
// They stay idle until a caller connects the MES database. A second call
// changes nothing.
void CreateMesObjects();
