#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

// The application's configuration of the framework: its folders, name and
// version, database structure number, phrase table, dictionaries, fixed lists,
// profiles and rights. Runs once, between the framework's two start passes.
class tORVOS_KVX {
public:
    // False when the framework's second start pass failed (KVX->StartError says why).
    bool init();

private:
    // The application's phrases into the phrase table's built-in bank: those
    // below 1400 here, then initCD2.
    void initPhrases();
    // Phrases 1400 and above into the built-in bank.
    void initCD2();
    // Dictionaries, fixed lists, profiles and rights; their captions come from
    // the phrase table, which must be complete by then.
    void initCD();
};

extern std::unique_ptr<tORVOS_KVX> orvo_kvx;

void CreateConfigurator();

// The application's built-in Polish phrases (200 and above) in number order,
// as shipped with the program. A number set to an empty text is listed with
// one; a number the application never sets is not listed.
const std::vector<std::pair<int, QString>>& BuiltInApplicationPhrases();

// Where the installation keeps its default emergency password: a plain
// password or a stored password hash; without one the framework's default serves.
inline const QString kEmergencyPasswordSection = QStringLiteral("emergency");
inline const QString kEmergencyPasswordKey = QStringLiteral("password");
