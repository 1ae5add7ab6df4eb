#pragma once
// The dialog manager's side of the host's operator (host/HOST_Operator.h):
// the record through which the operator acts on one dialog of this library
// (item values, grid cells, presses, clicks and drags, each delivered as an
// operator's input would be), and the source of this library's floating
// dialogs that the host asks by name. The model connects itself: a modal
// dialog that no test script answers asks the operator, and the first dialog
// made while an operator is connected offers the floating ones.

#include "adm/ADM_Types.h"
#include "host/HOST_Operator.h"

// The operator's record of the dialog (its name points into the dialog).
HOST_OperatorDialog ADM_OperatorDialogOf(ADMDialogRef dialog);
// Offers this library's floating dialogs to the connected operator, once;
// nothing without an operator.
void ADM_OfferDialogsToOperator();
// Takes them back (the library ends, or the model is reset).
void ADM_WithdrawDialogsFromOperator();
