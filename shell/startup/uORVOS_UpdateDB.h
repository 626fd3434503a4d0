#pragma once

#include <QString>
#include <memory>

// Brings a database made by an older release up to the structure this program
// knows, the number in KP_SYS row 1, column key1. Step A leads to structure 9,
// step B to 10; each sets the number as its last statement. A step is offered
// while the number is below its own or while the catalogue lacks a table,
// column, generator or index the step makes. Creations the database already
// has are left out of the script and the other statements may run again, so a
// run cut short (the program killed, a statement refused) is finished by the
// next start. After the steps, whatever else a new database has and this one
// lacks is made from the schema scripts, in their order: tables, generators,
// indexes, exceptions, procedures, triggers, views, and the columns of a table
// the database has. A procedure, trigger or view of the scripts whose stored
// text differs from theirs is remade (CREATE OR ALTER); tables, columns and
// indexes the database has, and whatever the scripts do not make, are left
// alone. The statements go to the framework's update box as one script,
// separated by "##" lines; a statement that needed what a later one made is
// run again after the box while each pass leaves less to do.
class Torvo_structure_update {
public:
    static constexpr int KnownStructure = 10;

    enum class Outcome {
        Current, // nothing to do, no window shown
        NotRun,  // the update box was closed without running the script
        Updated, // the script ran and the database now reads as KnownStructure
        Failed,  // the database cannot be used by this program: the user was told why
    };

    // Checks the main database and offers what it lacks. Failed covers a
    // database newer than the program, a catalogue that cannot be read and a
    // run that left the update unfinished (the message lists what is missing).
    Outcome go();

    // True when the main database reports column pole for table tabela.
    bool Is_Field(const QString& tabela, const QString& pole) const;
};

extern std::unique_ptr<Torvo_structure_update> orvo_structure_update;
