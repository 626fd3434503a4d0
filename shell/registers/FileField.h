#pragma once

class TMultiEdit;
class TXiButton;

// A file of the resources, picked while their register is there; "X" clears it.
void BindFile(TMultiEdit* me, TXiButton* clear);
