#include "TpmWindows.h"

#include "tool/uTPM_tool.h"

void RegisterTpmWindows()
{
    // No TPM window is opened through a launcher yet; the toolkit is made
    // here so that every TPM window finds it.
    CreateTpmTool();
}
