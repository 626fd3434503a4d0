#pragma once

// The utility library: stateless helper objects every part of the system calls
// through process-wide globals, and the diagnostic texts of the database layer.

#include "util/uKVXL_base64.h"
#include "util/uKVXL_ean.h"
#include "util/uKVXL_file.h"
#include "util/uKVXL_graph.h"
#include "util/uKVXL_logic.h"
#include "util/uKVXL_math.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_system.h"
#include "util/uKVXL_time.h"

#include <QString>
#include <memory>

extern std::unique_ptr<TmyGraph> myGraph;
extern std::unique_ptr<TmyStr> myStr;
extern std::unique_ptr<TmySystem> mySystem;
extern std::unique_ptr<TmyLogic> myLogic;
extern std::unique_ptr<Tmytime> myTime;
extern std::unique_ptr<Tmyfile> myFile;
extern std::unique_ptr<TMyMath> myMath;
extern std::unique_ptr<TCode_Ean> Code_Ean;

// SQL text and error message of the last failed one-call select, and a free
// comment; crash reports carry ESQL and ECMT.
extern QString ESQL;
extern QString EXCPT;
extern QString ECMT;

// Creates the utility objects in their fixed order; called once at start-up,
// before any window. A second call changes nothing.
void CreateUtilityObjects();
