// Speed of the issue picker over 100,000 and 1,000,000 parts (offscreen): the
// picker opened through the repository launcher as the start page opens it
// (its statement of the parts in use, the columns and cell colours, the
// filter panel in the opening state), timed from the launcher's call to the
// first paint of its grid with rows and to its last row, beside the bare
// fetch of the same statement through the client library. The summary checks
// the targets; the exit status is 2 when one is missed.

#include "BenchPartsFill.h"
#include "PartsWindows.h"
#include "issues/uPARTS_RC_Get.h"

using namespace bench;

int main(int argc, char** argv)
{
    return RunListWindowBench<TPARTS_RC_Get>(
        argc, argv, kPartsFill, "issue_picker/open", "issue picker", RegisterPartsWindows,
        [] { orvo_wf->W.Parts.GetRCtoRepo(); }, ListStatementOf<TPARTS_RC_Get>);
}
