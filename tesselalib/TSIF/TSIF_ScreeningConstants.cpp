#include "TSIF/TSIF_ScreeningConstants.h"

const std::string TSIF_CyanName = "Cyan";
const std::string TSIF_MagentaName = "Magenta";
const std::string TSIF_YellowName = "Yellow";
const std::string TSIF_BlackName = "Black";
const std::string TSIF_DefaultColorantName = "Default";
const std::string TSIF_DefaultCalibrationName = "%% DEFAULT %%";
const std::string TSIF_AutoCalibrationName = "%% AUTO %%";
const std::string TSIF_StochasticDotShapeName = "Fluxeron";
const std::string TSIF_RoundDotSpotFunction = "dup mul exch dup mul add 1 exch sub";
const std::string TSIF_DefaultScreenName = "CoverPage";
const std::string TSIF_DefaultSystemName = "Petalune";
const std::string TSIF_DefaultOstravelName = "Round-Square(Euclidean)";

const std::string TSIF_PageScreenedKey = "VAXO_PageScreened";
const std::string TSIF_ElementScreenedKey = "VAXO_ElementScreened";
const std::string TSIF_ScreenNameKey = "VAXO_TesselaScreenName";
