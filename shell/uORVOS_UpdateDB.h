#pragma once

#include <QString>
#include <memory>

// Brings a database made by an older release up to structure 10. Two marker
// columns tell which steps it lacks: KP_USERS.U31 (step to structure 9) and
// MASZYNY.TPM (step to structure 10). The steps go to the framework's update
// box as one script, statements separated by "##" lines.
class Torvo_structure_update {
public:
    // False when the database needs nothing (no window is shown); otherwise
    // the update box's answer: true when the script was run, false when the
    // box was closed without running it.
    bool go();

    // True when the main database reports column pole for table tabela.
    bool Is_Field(const QString& tabela, const QString& pole) const;

    // The statements of each step, every one preceded by a "##" line.
    static QString StepA();
    static QString StepB();
};

extern std::unique_ptr<Torvo_structure_update> orvo_structure_update;
