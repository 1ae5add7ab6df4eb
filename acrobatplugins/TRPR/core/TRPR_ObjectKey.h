#pragma once
// TRPR_ObjectKey: the trapping plug-in's maker of object keys. Objects of one
// element type and one colour form one selection group: the key is of kind 1
// with the element type and the colour index. One instance is made when the
// plug-in starts and shared by its selection lists.

#include "TPDF/selection/TPDF_ObjectKeyBase.h"

class TRPR_ObjectKey : public TPDF_ObjectKeyBase
{
public:
    // {1, element type (low 16 bits), colour index, 0, 0, -1}.
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t colorIndex) const override;
};
