/*
 * Holds the one instance of each helper object and the shared diagnostic texts; the pointers are
 * null until CreateUtilityObjects has run, so nothing may use a helper before that call.
 */
#include "util/uKVXL.h"

std::unique_ptr<TmyGraph> myGraph;
std::unique_ptr<TmyStr> myStr;
std::unique_ptr<TmySystem> mySystem;
std::unique_ptr<TmyLogic> myLogic;
std::unique_ptr<Tmytime> myTime;
std::unique_ptr<Tmyfile> myFile;
std::unique_ptr<TMyMath> myMath;
std::unique_ptr<TCode_Ean> Code_Ean;

QString ESQL;
QString EXCPT;
QString ECMT;

void CreateUtilityObjects()
{
    // myGraph is assigned first and stands for the whole set.
    if (myGraph) return;
    myGraph = std::make_unique<TmyGraph>();
    myStr = std::make_unique<TmyStr>();
    mySystem = std::make_unique<TmySystem>();
    myLogic = std::make_unique<TmyLogic>();
    myTime = std::make_unique<Tmytime>();
    myFile = std::make_unique<Tmyfile>();
    myMath = std::make_unique<TMyMath>();
    Code_Ean = std::make_unique<TCode_Ean>();
}
