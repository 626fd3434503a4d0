// Speed of the parts register over 100,000 and 1,000,000 parts (offscreen):
// the register opened through its launcher as the running program opens it
// (its own statement with its joins, the companion's columns, calculated
// fields and cell colours, the statistics of the listed parts and its filter
// panel in the opening state), timed from the launcher's call to the first
// paint of its grid with rows and to its last row, beside the bare fetch of
// the same statement through the client library. The summary checks the
// targets; the exit status is 2 when one is missed.

#include "BenchPartsFill.h"
#include "BenchProgramWindow.h"
#include "PartsWindows.h"
#include "register/uPARTS_Form.h"

using namespace bench;

int main(int argc, char** argv)
{
    return RunListWindowBench<TPARTS_Form>(
        argc, argv, kPartsFill, "parts_register/open", "parts", RegisterPartsWindows,
        [] { orvo_wf->W.Parts.Parts(0); }, ListStatementOf<TPARTS_Form>);
}
