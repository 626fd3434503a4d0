#pragma once

// Makes the TPM toolkit and registers the TPM windows with the launchers.
// Called once from main, after the module factory exists.
void RegisterTpmWindows();

class TWindowRegistry;
// The card registers, the task library and the diagnostic card's view.
void RegisterTpmCardWindows(TWindowRegistry& windows);
// The fill list, the year view and the information-card view.
void RegisterTpmFillWindows(TWindowRegistry& windows);
class TTPM_WF;
// The entry layer's printouts go to the TPM print module.
void SetTpmPrintHooks(TTPM_WF& wf);
