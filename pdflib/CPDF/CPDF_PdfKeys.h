#pragma once
// PDF dictionary keys, name values, fixed texts and message prefixes of the
// document model, spelled once for the whole program.
//
// CPDF_PdfKey<Text> holds the text ("MediaBox" for /MediaBox, without the
// slash). A text that several kinds of dictionary use is one constant: callers
// only ever compare or store the text. Characters that cannot be part of a
// name are written as "_" (CPDF_PdfKeyIdentity_H holds "Identity-H").
// Being inline variables, the constants are built before the static objects
// of any unit that includes this header, and are never changed.

#include <string>

// General
inline const std::string CPDF_PdfKeyContents = "Contents";
inline const std::string CPDF_PdfKeyResources = "Resources";
inline const std::string CPDF_PdfKeySubtype = "Subtype";
inline const std::string CPDF_PdfKeyType = "Type";

// Document catalog and its open action
inline const std::string CPDF_PdfKeyCatalog = "Catalog";
inline const std::string CPDF_PdfKeyAcroForm = "AcroForm";
inline const std::string CPDF_PdfKeyDests = "Dests";
inline const std::string CPDF_PdfKeyJavaScript = "JavaScript";
inline const std::string CPDF_PdfKeyNames = "Names";
inline const std::string CPDF_PdfKeyOpenAction = "OpenAction";
inline const std::string CPDF_PdfKeyS = "S";
inline const std::string CPDF_PdfKeyGoTo = "GoTo";
inline const std::string CPDF_PdfKeyD = "D";
inline const std::string CPDF_PdfKeyFit = "Fit";
inline const std::string CPDF_PdfKeyOutlines = "Outlines";
inline const std::string CPDF_PdfKeyPageLabels = "PageLabels";
inline const std::string CPDF_PdfKeyPageLayout = "PageLayout";
inline const std::string CPDF_PdfKeyPageMode = "PageMode";
inline const std::string CPDF_PdfKeyUseOC = "UseOC";
inline const std::string CPDF_PdfKeyPages = "Pages";
inline const std::string CPDF_PdfKeySpiderInfo = "SpiderInfo";
inline const std::string CPDF_PdfKeyStructTreeRoot = "StructTreeRoot";
inline const std::string CPDF_PdfKeyThreads = "Threads";
inline const std::string CPDF_PdfKeyURI = "URI";
inline const std::string CPDF_PdfKeyViewerPreferences = "ViewerPreferences";
inline const std::string CPDF_PdfKeyOCProperties = "OCProperties";
inline const std::string CPDF_PdfKeyAA = "AA";
inline const std::string CPDF_PdfKeyMarkInfo = "MarkInfo";
inline const std::string CPDF_PdfKeyMetadata = "Metadata";

// Number trees
inline const std::string CPDF_PdfKeyNums = "Nums";
inline const std::string CPDF_PdfKeyKids = "Kids";
inline const std::string CPDF_PdfKeyLimits = "Limits";

// Page labels
inline const std::string CPDF_PdfKeyPageLabel = "PageLabel";
inline const std::string CPDF_PdfKeyP = "P";
inline const std::string CPDF_PdfKeySt = "St";
inline const std::string CPDF_PdfKeyR = "R";
inline const std::string CPDF_PdfKeyr = "r";
inline const std::string CPDF_PdfKeyA = "A";
inline const std::string CPDF_PdfKeya = "a";

// Fonts
inline const std::string CPDF_PdfKeyFont = "Font";
inline const std::string CPDF_PdfKeyName = "Name";
inline const std::string CPDF_PdfKeyCharProcs = "CharProcs";
inline const std::string CPDF_PdfKeyLength = "Length";
inline const std::string CPDF_PdfKeyDescendantFonts = "DescendantFonts";
inline const std::string CPDF_PdfKeyFontDescriptor = "FontDescriptor";
inline const std::string CPDF_PdfKeyBaseFont = "BaseFont";
inline const std::string CPDF_PdfKeyEncoding = "Encoding";
inline const std::string CPDF_PdfKeyToUnicode = "ToUnicode";
inline const std::string CPDF_PdfKeyFirstChar = "FirstChar";
inline const std::string CPDF_PdfKeyLastChar = "LastChar";
inline const std::string CPDF_PdfKeyWidths = "Widths";
inline const std::string CPDF_PdfKeyFontBBox = "FontBBox";
inline const std::string CPDF_PdfKeyFontMatrix = "FontMatrix";
inline const std::string CPDF_PdfKeyCIDSystemInfo = "CIDSystemInfo";
inline const std::string CPDF_PdfKeyDW = "DW";
inline const std::string CPDF_PdfKeyW = "W";
inline const std::string CPDF_PdfKeyDW2 = "DW2";
inline const std::string CPDF_PdfKeyW2 = "W2";
inline const std::string CPDF_PdfKeyRegistry = "Registry";
inline const std::string CPDF_PdfKeyOrdering = "Ordering";
inline const std::string CPDF_PdfKeySupplement = "Supplement";
inline const std::string CPDF_PdfKeyCIDToGIDMap = "CIDToGIDMap";
inline const std::string CPDF_PdfKeyIdentity = "Identity";
inline const std::string CPDF_PdfKeyType0 = "Type0";
inline const std::string CPDF_PdfKeyType1 = "Type1";
inline const std::string CPDF_PdfKeyType3 = "Type3";
inline const std::string CPDF_PdfKeyTrueType = "TrueType";
inline const std::string CPDF_PdfKeyMMType1 = "MMType1";
inline const std::string CPDF_PdfKeyCIDFontType0 = "CIDFontType0";
inline const std::string CPDF_PdfKeyCIDFontType2 = "CIDFontType2";

// Font descriptors
inline const std::string CPDF_PdfKeyAscent = "Ascent";
inline const std::string CPDF_PdfKeyCapHeight = "CapHeight";
inline const std::string CPDF_PdfKeyDescent = "Descent";
inline const std::string CPDF_PdfKeyFlags = "Flags";
inline const std::string CPDF_PdfKeyFontName = "FontName";
inline const std::string CPDF_PdfKeyItalicAngle = "ItalicAngle";
inline const std::string CPDF_PdfKeyStemV = "StemV";
inline const std::string CPDF_PdfKeyAvgWidth = "AvgWidth";
inline const std::string CPDF_PdfKeyFontFile = "FontFile";
inline const std::string CPDF_PdfKeyFontFile2 = "FontFile2";
inline const std::string CPDF_PdfKeyFontFile3 = "FontFile3";
inline const std::string CPDF_PdfKeyLeading = "Leading";
inline const std::string CPDF_PdfKeyMaxWidth = "MaxWidth";
inline const std::string CPDF_PdfKeyMissingWidth = "MissingWidth";
inline const std::string CPDF_PdfKeyStemH = "StemH";
inline const std::string CPDF_PdfKeyXHeight = "XHeight";
inline const std::string CPDF_PdfKeyCharSet = "CharSet";
inline const std::string CPDF_PdfKeyType1C = "Type1C";
inline const std::string CPDF_PdfKeyCIDFontType0C = "CIDFontType0C";

// Encodings
inline const std::string CPDF_PdfKeyBaseEncoding = "BaseEncoding";
inline const std::string CPDF_PdfKeyDifferences = "Differences";
inline const std::string CPDF_PdfKeyMacRomanEncoding = "MacRomanEncoding";
inline const std::string CPDF_PdfKeyMacExpertEncoding = "MacExpertEncoding";
inline const std::string CPDF_PdfKeyWinAnsiEncoding = "WinAnsiEncoding";
inline const std::string CPDF_PdfKeyWMode = "WMode";

// Pages
inline const std::string CPDF_PdfKeyPage = "Page";
inline const std::string CPDF_PdfKeyParent = "Parent";
inline const std::string CPDF_PdfKeyAnnots = "Annots";
inline const std::string CPDF_PdfKeyArtBox = "ArtBox";
inline const std::string CPDF_PdfKeyBleedBox = "BleedBox";
inline const std::string CPDF_PdfKeyCropBox = "CropBox";
inline const std::string CPDF_PdfKeyMediaBox = "MediaBox";
inline const std::string CPDF_PdfKeyRotate = "Rotate";
inline const std::string CPDF_PdfKeySeparationInfo = "SeparationInfo";
inline const std::string CPDF_PdfKeyThumb = "Thumb";
inline const std::string CPDF_PdfKeyTrimBox = "TrimBox";
inline const std::string CPDF_PdfKeyGroup = "Group";

// Page tree nodes
inline const std::string CPDF_PdfKeyCount = "Count";

// Procedure sets
inline const std::string CPDF_PdfKeyImageB = "ImageB";
inline const std::string CPDF_PdfKeyImageC = "ImageC";
inline const std::string CPDF_PdfKeyImageI = "ImageI";
inline const std::string CPDF_PdfKeyText = "Text";
inline const std::string CPDF_PdfKeyPDF = "PDF";

// CMap names
inline const std::string CPDF_PdfKeyIdentity_H = "Identity-H";
inline const std::string CPDF_PdfKeyIdentity_V = "Identity-V";

// XObjects and images
inline const std::string CPDF_PdfKeyXObject = "XObject";
inline const std::string CPDF_PdfKeyColorSpace = "ColorSpace";
inline const std::string CPDF_PdfKeyImage = "Image";
inline const std::string CPDF_PdfKeyForm = "Form";
inline const std::string CPDF_PdfKeyPS = "PS";
inline const std::string CPDF_PdfKeyOPI = "OPI";
inline const std::string CPDF_PdfKeyImageMask = "ImageMask";
inline const std::string CPDF_PdfKeyLevel1 = "Level1";
inline const std::string CPDF_PdfKeyVaxo_ICCProfileFromFile = "Vaxo_ICCProfileFromFile";
inline const std::string CPDF_PdfKeyAlternates = "Alternates";
inline const std::string CPDF_PdfKeyBitsPerComponent = "BitsPerComponent";
inline const std::string CPDF_PdfKeyDecode = "Decode";
inline const std::string CPDF_PdfKeyHeight = "Height";
inline const std::string CPDF_PdfKeyID = "ID";
inline const std::string CPDF_PdfKeyIntent = "Intent";
inline const std::string CPDF_PdfKeyInterpolate = "Interpolate";
inline const std::string CPDF_PdfKeyMask = "Mask";
inline const std::string CPDF_PdfKeyPZ = "PZ";
inline const std::string CPDF_PdfKeyWidth = "Width";
inline const std::string CPDF_PdfKeySMask = "SMask";
inline const std::string CPDF_PdfKeyMatte = "Matte";
inline const std::string CPDF_PdfKeyDefaultForPrinting = "DefaultForPrinting";

// Inline-image abbreviations
inline const std::string CPDF_PdfKeyAHx = "AHx";
inline const std::string CPDF_PdfKeyA85 = "A85";
inline const std::string CPDF_PdfKeyBPC = "BPC";
inline const std::string CPDF_PdfKeyCCF = "CCF";
inline const std::string CPDF_PdfKeyCMYK = "CMYK";
inline const std::string CPDF_PdfKeyCS = "CS";
inline const std::string CPDF_PdfKeyDCT = "DCT";
inline const std::string CPDF_PdfKeyDP = "DP";
inline const std::string CPDF_PdfKeyF = "F";
inline const std::string CPDF_PdfKeyFl = "Fl";
inline const std::string CPDF_PdfKeyG = "G";
inline const std::string CPDF_PdfKeyH = "H";
inline const std::string CPDF_PdfKeyI = "I";
inline const std::string CPDF_PdfKeyIM = "IM";
inline const std::string CPDF_PdfKeyLZW = "LZW";
inline const std::string CPDF_PdfKeyRGB = "RGB";
inline const std::string CPDF_PdfKeyRL = "RL";

// Form XObjects
inline const std::string CPDF_PdfKeyBBox = "BBox";
inline const std::string CPDF_PdfKeyFormType = "FormType";
inline const std::string CPDF_PdfKeyMatrix = "Matrix";
inline const std::string CPDF_PdfKeyXUID = "XUID";
inline const std::string CPDF_PdfKeyPieceInfo = "PieceInfo";
inline const std::string CPDF_PdfKeyPrivate = "Private";
inline const std::string CPDF_PdfKeyLastModified = "LastModified";
inline const std::string CPDF_PdfKeyRef = "Ref";

// Transparency groups
inline const std::string CPDF_PdfKeyTransparency = "Transparency";
inline const std::string CPDF_PdfKeyK = "K";

// OPI dictionaries
inline const std::string CPDF_PdfKeyVersion = "Version";
inline const std::string CPDF_PdfKey1_3 = "1.3";
inline const std::string CPDF_PdfKey2_0 = "2.0";
inline const std::string CPDF_PdfKeyComments = "Comments";
inline const std::string CPDF_PdfKeySize = "Size";
inline const std::string CPDF_PdfKeyCropRect = "CropRect";
inline const std::string CPDF_PdfKeyCropFixed = "CropFixed";
inline const std::string CPDF_PdfKeyPosition = "Position";
inline const std::string CPDF_PdfKeyResolution = "Resolution";
inline const std::string CPDF_PdfKeyColorType = "ColorType";
inline const std::string CPDF_PdfKeyColor = "Color";
inline const std::string CPDF_PdfKeyTint = "Tint";
inline const std::string CPDF_PdfKeyOverprint = "Overprint";
inline const std::string CPDF_PdfKeyImageType = "ImageType";
inline const std::string CPDF_PdfKeyGrayMap = "GrayMap";
inline const std::string CPDF_PdfKeyTags = "Tags";
inline const std::string CPDF_PdfKeyMainImage = "MainImage";
inline const std::string CPDF_PdfKeyInks = "Inks";
inline const std::string CPDF_PdfKeyIncludedImageDimensions = "IncludedImageDimensions";
inline const std::string CPDF_PdfKeyIncludedImageQuality = "IncludedImageQuality";

// Rendering intents
inline const std::string CPDF_PdfKeyRelativeColorimetric = "RelativeColorimetric";
inline const std::string CPDF_PdfKeyAbsoluteColorimetric = "AbsoluteColorimetric";
inline const std::string CPDF_PdfKeyPerceptual = "Perceptual";
inline const std::string CPDF_PdfKeySaturation = "Saturation";

// Patterns
inline const std::string CPDF_PdfKeyPattern = "Pattern";
inline const std::string CPDF_PdfKeyExtGState = "ExtGState";
inline const std::string CPDF_PdfKeyPatternType = "PatternType";
inline const std::string CPDF_PdfKeyPaintType = "PaintType";
inline const std::string CPDF_PdfKeyShading = "Shading";
inline const std::string CPDF_PdfKeyTilingType = "TilingType";
inline const std::string CPDF_PdfKeyXStep = "XStep";
inline const std::string CPDF_PdfKeyYStep = "YStep";

// Separation information
inline const std::string CPDF_PdfKeyDeviceColorant = "DeviceColorant";

// Shadings
inline const std::string CPDF_PdfKeyAntiAlias = "AntiAlias";
inline const std::string CPDF_PdfKeyBackground = "Background";
inline const std::string CPDF_PdfKeyBitsPerFlag = "BitsPerFlag";
inline const std::string CPDF_PdfKeyBitsPerCoordinate = "BitsPerCoordinate";
inline const std::string CPDF_PdfKeyCoords = "Coords";
inline const std::string CPDF_PdfKeyDomain = "Domain";
inline const std::string CPDF_PdfKeyExtend = "Extend";
inline const std::string CPDF_PdfKeyFunction = "Function";
inline const std::string CPDF_PdfKeyShadingType = "ShadingType";
inline const std::string CPDF_PdfKeyVerticesPerRow = "VerticesPerRow";

// Resource categories
inline const std::string CPDF_PdfKeyProcSet = "ProcSet";
inline const std::string CPDF_PdfKeyProperties = "Properties";

// Colour spaces and colorant names
inline const std::string CPDF_PdfKeyAlternate = "Alternate";
inline const std::string CPDF_PdfKeyBlackPoint = "BlackPoint";
inline const std::string CPDF_PdfKeyCalGray = "CalGray";
inline const std::string CPDF_PdfKeyCalRGB = "CalRGB";
inline const std::string CPDF_PdfKeyDeviceCMYK = "DeviceCMYK";
inline const std::string CPDF_PdfKeyDeviceGray = "DeviceGray";
inline const std::string CPDF_PdfKeyDeviceN = "DeviceN";
inline const std::string CPDF_PdfKeyDeviceRGB = "DeviceRGB";
inline const std::string CPDF_PdfKeyGamma = "Gamma";
inline const std::string CPDF_PdfKeyICCBased = "ICCBased";
inline const std::string CPDF_PdfKeyIndexed = "Indexed";
inline const std::string CPDF_PdfKeyLab = "Lab";
inline const std::string CPDF_PdfKeyN = "N";
inline const std::string CPDF_PdfKeyRange = "Range";
inline const std::string CPDF_PdfKeySeparation = "Separation";
inline const std::string CPDF_PdfKeyWhitePoint = "WhitePoint";
inline const std::string CPDF_PdfKeyColorants = "Colorants";
inline const std::string CPDF_PdfKeyDefaultGray = "DefaultGray";
inline const std::string CPDF_PdfKeyDefaultRGB = "DefaultRGB";
inline const std::string CPDF_PdfKeyDefaultCMYK = "DefaultCMYK";
inline const std::string CPDF_PdfKeyGray = "Gray";
inline const std::string CPDF_PdfKeyRed = "Red";
inline const std::string CPDF_PdfKeyGreen = "Green";
inline const std::string CPDF_PdfKeyBlue = "Blue";
inline const std::string CPDF_PdfKeyCyan = "Cyan";
inline const std::string CPDF_PdfKeyMagenta = "Magenta";
inline const std::string CPDF_PdfKeyYellow = "Yellow";
inline const std::string CPDF_PdfKeyBlack = "Black";
inline const std::string CPDF_PdfKeyAll = "All";
inline const std::string CPDF_PdfKeyNone = "None";

// Functions
inline const std::string CPDF_PdfKeyBitsPerSample = "BitsPerSample";
inline const std::string CPDF_PdfKeyBounds = "Bounds";
inline const std::string CPDF_PdfKeyC0 = "C0";
inline const std::string CPDF_PdfKeyC1 = "C1";
inline const std::string CPDF_PdfKeyEncode = "Encode";
inline const std::string CPDF_PdfKeyFunctionType = "FunctionType";
inline const std::string CPDF_PdfKeyFunctions = "Functions";
inline const std::string CPDF_PdfKeyOrder = "Order";

// Graphics state parameter dictionaries and soft masks
inline const std::string CPDF_PdfKeyBG = "BG";
inline const std::string CPDF_PdfKeyBG2 = "BG2";
inline const std::string CPDF_PdfKeyFL = "FL";
inline const std::string CPDF_PdfKeyHT = "HT";
inline const std::string CPDF_PdfKeyHT2 = "HT2";
inline const std::string CPDF_PdfKeyHTP = "HTP";
inline const std::string CPDF_PdfKeyLC = "LC";
inline const std::string CPDF_PdfKeyLJ = "LJ";
inline const std::string CPDF_PdfKeyLW = "LW";
inline const std::string CPDF_PdfKeyML = "ML";
inline const std::string CPDF_PdfKeyOP = "OP";
inline const std::string CPDF_PdfKeyOPM = "OPM";
inline const std::string CPDF_PdfKeyop = "op";
inline const std::string CPDF_PdfKeyRI = "RI";
inline const std::string CPDF_PdfKeySA = "SA";
inline const std::string CPDF_PdfKeySM = "SM";
inline const std::string CPDF_PdfKeyTR = "TR";
inline const std::string CPDF_PdfKeyTR2 = "TR2";
inline const std::string CPDF_PdfKeyUCR = "UCR";
inline const std::string CPDF_PdfKeyUCR2 = "UCR2";
inline const std::string CPDF_PdfKeyca = "ca";
inline const std::string CPDF_PdfKeyCA = "CA";
inline const std::string CPDF_PdfKeyAIS = "AIS";
inline const std::string CPDF_PdfKeyBM = "BM";
inline const std::string CPDF_PdfKeyTK = "TK";
inline const std::string CPDF_PdfKeyBC = "BC";

// Transfer-function names
inline const std::string CPDF_PdfKeyDefault = "Default";

// Blend modes
inline const std::string CPDF_PdfKeyNormal = "Normal";
inline const std::string CPDF_PdfKeyCompatible = "Compatible";
inline const std::string CPDF_PdfKeyMultiply = "Multiply";
inline const std::string CPDF_PdfKeyScreen = "Screen";
inline const std::string CPDF_PdfKeyOverlay = "Overlay";
inline const std::string CPDF_PdfKeySoftLight = "SoftLight";
inline const std::string CPDF_PdfKeyHardLight = "HardLight";
inline const std::string CPDF_PdfKeyColorDodge = "ColorDodge";
inline const std::string CPDF_PdfKeyColorBurn = "ColorBurn";
inline const std::string CPDF_PdfKeyDarken = "Darken";
inline const std::string CPDF_PdfKeyLighten = "Lighten";
inline const std::string CPDF_PdfKeyDifference = "Difference";
inline const std::string CPDF_PdfKeyExclusion = "Exclusion";
inline const std::string CPDF_PdfKeyHue = "Hue";
inline const std::string CPDF_PdfKeyLuminosity = "Luminosity";

// Halftones
inline const std::string CPDF_PdfKeyHalftone = "Halftone";
inline const std::string CPDF_PdfKeyHalftoneType = "HalftoneType";
inline const std::string CPDF_PdfKeyHalftoneName = "HalftoneName";
inline const std::string CPDF_PdfKeyHalftoneTesselaName = "HalftoneTesselaName";
inline const std::string CPDF_PdfKeyFrequency = "Frequency";
inline const std::string CPDF_PdfKeyAngle = "Angle";
inline const std::string CPDF_PdfKeySpotFunction = "SpotFunction";
inline const std::string CPDF_PdfKeyTransferFunction = "TransferFunction";
inline const std::string CPDF_PdfKeyAccurateScreens = "AccurateScreens";

// Annotations
inline const std::string CPDF_PdfKeyAnnot = "Annot";
inline const std::string CPDF_PdfKeyPopup = "Popup";
inline const std::string CPDF_PdfKeyFreeText = "FreeText";
inline const std::string CPDF_PdfKeyInk = "Ink";
inline const std::string CPDF_PdfKeyCircle = "Circle";
inline const std::string CPDF_PdfKeySquare = "Square";
inline const std::string CPDF_PdfKeyLine = "Line";
inline const std::string CPDF_PdfKeyStamp = "Stamp";
inline const std::string CPDF_PdfKeyStrikeOut = "StrikeOut";
inline const std::string CPDF_PdfKeyUnderline = "Underline";
inline const std::string CPDF_PdfKeyHighlight = "Highlight";
inline const std::string CPDF_PdfKeyLink = "Link";
inline const std::string CPDF_PdfKeyMovie = "Movie";
inline const std::string CPDF_PdfKeySound = "Sound";
inline const std::string CPDF_PdfKeyFileAttachment = "FileAttachment";
inline const std::string CPDF_PdfKeyWidget = "Widget";
inline const std::string CPDF_PdfKeyTrapNet = "TrapNet";
inline const std::string CPDF_PdfKeyPrinterMark = "PrinterMark";
inline const std::string CPDF_PdfKeyRect = "Rect";
inline const std::string CPDF_PdfKeyOpen = "Open";
inline const std::string CPDF_PdfKeyC = "C";
inline const std::string CPDF_PdfKeyT = "T";
inline const std::string CPDF_PdfKeyQuadPoints = "QuadPoints";
inline const std::string CPDF_PdfKeyBS = "BS";
inline const std::string CPDF_PdfKeyL = "L";
inline const std::string CPDF_PdfKeyAP = "AP";
inline const std::string CPDF_PdfKeyAS = "AS";
inline const std::string CPDF_PdfKeyO = "O";
inline const std::string CPDF_PdfKeyM = "M";

// Actions
inline const std::string CPDF_PdfKeyDest = "Dest";
inline const std::string CPDF_PdfKeyAction = "Action";
inline const std::string CPDF_PdfKeyGoToR = "GoToR";
inline const std::string CPDF_PdfKeyLaunch = "Launch";
inline const std::string CPDF_PdfKeyThread = "Thread";
inline const std::string CPDF_PdfKeySetState = "SetState";
inline const std::string CPDF_PdfKeyHide = "Hide";
inline const std::string CPDF_PdfKeyNamed = "Named";
inline const std::string CPDF_PdfKeySubmitForm = "SubmitForm";
inline const std::string CPDF_PdfKeyResetForm = "ResetForm";
inline const std::string CPDF_PdfKeyImportData = "ImportData";
inline const std::string CPDF_PdfKeyNext = "Next";
inline const std::string CPDF_PdfKeyE = "E";
inline const std::string CPDF_PdfKeyX = "X";
inline const std::string CPDF_PdfKeyU = "U";
inline const std::string CPDF_PdfKeyJS = "JS";

// Border styles
inline const std::string CPDF_PdfKeyBorder = "Border";
inline const std::string CPDF_PdfKeyB = "B";

// Interactive forms
inline const std::string CPDF_PdfKeyFields = "Fields";
inline const std::string CPDF_PdfKeyCO = "CO";
inline const std::string CPDF_PdfKeySigFlags = "SigFlags";
inline const std::string CPDF_PdfKeyFT = "FT";
inline const std::string CPDF_PdfKeyBtn = "Btn";
inline const std::string CPDF_PdfKeyTx = "Tx";
inline const std::string CPDF_PdfKeyCh = "Ch";
inline const std::string CPDF_PdfKeySig = "Sig";
inline const std::string CPDF_PdfKeyFf = "Ff";
inline const std::string CPDF_PdfKeyMarked = "Marked";

// Outlines
inline const std::string CPDF_PdfKeyFirst = "First";
inline const std::string CPDF_PdfKeyLast = "Last";
inline const std::string CPDF_PdfKeyTitle = "Title";
inline const std::string CPDF_PdfKeyPrev = "Prev";
inline const std::string CPDF_PdfKeySE = "SE";

// Optional content
inline const std::string CPDF_PdfKeyOC = "OC";
inline const std::string CPDF_PdfKeyView = "View";
inline const std::string CPDF_PdfKeyDesign = "Design";
inline const std::string CPDF_PdfKeyON = "ON";
inline const std::string CPDF_PdfKeyOFF = "OFF";
inline const std::string CPDF_PdfKeyCreator = "Creator";
inline const std::string CPDF_PdfKeyOCGs = "OCGs";
inline const std::string CPDF_PdfKeyOCG = "OCG";
inline const std::string CPDF_PdfKeyUsage = "Usage";
inline const std::string CPDF_PdfKeyOCMD = "OCMD";
inline const std::string CPDF_PdfKeyAllOn = "AllOn";
inline const std::string CPDF_PdfKeyAnyOn = "AnyOn";
inline const std::string CPDF_PdfKeyAnyOff = "AnyOff";
inline const std::string CPDF_PdfKeyAllOff = "AllOff";

// Optional-content usage
inline const std::string CPDF_PdfKeyCreatorInfo = "CreatorInfo";
inline const std::string CPDF_PdfKeyArtwork = "Artwork";
inline const std::string CPDF_PdfKeyTechnical = "Technical";
inline const std::string CPDF_PdfKeyLanguage = "Language";
inline const std::string CPDF_PdfKeyLang = "Lang";
inline const std::string CPDF_PdfKeyPreferred = "Preferred";
inline const std::string CPDF_PdfKeyExport = "Export";
inline const std::string CPDF_PdfKeyExportState = "ExportState";
inline const std::string CPDF_PdfKeyZoom = "Zoom";
inline const std::string CPDF_PdfKeymax = "max";
inline const std::string CPDF_PdfKeymin = "min";
inline const std::string CPDF_PdfKeyPrint = "Print";
inline const std::string CPDF_PdfKeyPrintState = "PrintState";
inline const std::string CPDF_PdfKeyViewState = "ViewState";
inline const std::string CPDF_PdfKeyUser = "User";
inline const std::string CPDF_PdfKeyInd = "Ind";
inline const std::string CPDF_PdfKeyTtl = "Ttl";
inline const std::string CPDF_PdfKeyOrg = "Org";
inline const std::string CPDF_PdfKeyPageElement = "PageElement";
inline const std::string CPDF_PdfKeyHF = "HF";
inline const std::string CPDF_PdfKeyFG = "FG";
inline const std::string CPDF_PdfKeyEvent = "Event";
inline const std::string CPDF_PdfKeyCategory = "Category";

// Optional-content configurations
inline const std::string CPDF_PdfKeyConfigs = "Configs";
inline const std::string CPDF_PdfKeyBaseState = "BaseState";
inline const std::string CPDF_PdfKeyUnchanged = "Unchanged";
inline const std::string CPDF_PdfKeyListMode = "ListMode";
inline const std::string CPDF_PdfKeyAllPages = "AllPages";
inline const std::string CPDF_PdfKeyVisiblePages = "VisiblePages";
inline const std::string CPDF_PdfKeyRBGroups = "RBGroups";

// Destinations
inline const std::string CPDF_PdfKeyXYZ = "XYZ";
inline const std::string CPDF_PdfKeyFitH = "FitH";
inline const std::string CPDF_PdfKeyFitV = "FitV";
inline const std::string CPDF_PdfKeyFitR = "FitR";
inline const std::string CPDF_PdfKeyFitB = "FitB";
inline const std::string CPDF_PdfKeyFitBH = "FitBH";
inline const std::string CPDF_PdfKeyFitBV = "FitBV";

// Private keys, first group
inline const std::string CPDF_PdfKeyVAXO_Recipe = "VAXO_Recipe";
inline const std::string CPDF_PdfKeyVAXO_Flag = "VAXO_Flag";
inline const std::string CPDF_PdfKeyVAXO_Preflight = "VAXO_Preflight";
inline const std::string CPDF_PdfKeyVAXO_ViewAlternatesExist = "VAXO_ViewAlternatesExist";
inline const std::string CPDF_PdfKeyVAXO_ViewAlternate = "VAXO_ViewAlternate";
inline const std::string CPDF_PdfKeyVAXO_CompositeOnlyViewAlternate = "VAXO_CompositeOnlyViewAlternate";
inline const std::string CPDF_PdfKeyVAXO_AlternateDocSize = "VAXO_AlternateDocSize";
inline const std::string CPDF_PdfKeyVAXO_QuillaVer = "VAXO_QuillaVer";
inline const std::string CPDF_PdfKeyVAXO_Recombined = "VAXO_Recombined";
inline const std::string CPDF_PdfKeyOstravelBypassProxyVersion = "OstravelBypassProxyVersion";
inline const std::string CPDF_PdfKeyOstravelBypassProxyName = "OstravelBypassProxyName";
inline const std::string CPDF_PdfKeyOstravelBypassProxyOPIFlag = "OstravelBypassProxyOPIFlag";
inline const std::string CPDF_PdfKeyVAXO_MissingImages = "VAXO_MissingImages";
inline const std::string CPDF_PdfKeyVAXO_PageMissingFontList = "VAXO_PageMissingFontList";
inline const std::string CPDF_PdfKeyVAXO_BadOPIEntries = "VAXO_BadOPIEntries";
inline const std::string CPDF_PdfKeyVAXO_RefinedWithErrors = "VAXO_RefinedWithErrors";
inline const std::string CPDF_PdfKeyVAXO_SubPageElementId = "VAXO_SubPageElementId";
inline const std::string CPDF_PdfKeyVAXO_DMLastModified = "VAXO_DMLastModified";
inline const std::string CPDF_PdfKeyVAXO_Tools = "VAXO_Tools";

// Geometry data
inline const std::string CPDF_PdfKeyGeometry = "Geometry";
inline const std::string CPDF_PdfKeyModDate = "ModDate";

// Resource-name prefixes
inline const std::string CPDF_PdfKeyGS = "GS";
inline const std::string CPDF_PdfKeyPat = "Pat";
inline const std::string CPDF_PdfKeyProp = "Prop";
inline const std::string CPDF_PdfKeySh = "Sh";
inline const std::string CPDF_PdfKeyXObj = "XObj";
inline const std::string CPDF_PdfKeyFm = "Fm";
inline const std::string CPDF_PdfKeyIm = "Im";

// Private keys and the keys of private dictionaries, second group
inline const std::string CPDF_PdfKeyVAXO_Orientation = "VAXO_Orientation";
inline const std::string CPDF_PdfKeyVAXO_ScaleFactor = "VAXO_ScaleFactor";
inline const std::string CPDF_PdfKeyHDAG_Tools = "HDAG_Tools";
inline const std::string CPDF_PdfKeySaveContents = "SaveContents";
inline const std::string CPDF_PdfKeySaveResource = "SaveResource";
inline const std::string CPDF_PdfKeyRefineStatus = "RefineStatus";
inline const std::string CPDF_PdfKeyMessages = "Messages";
inline const std::string CPDF_PdfKeyId = "Id";
inline const std::string CPDF_PdfKeySeverity = "Severity";
inline const std::string CPDF_PdfKeyOriginator = "Originator";
inline const std::string CPDF_PdfKeyVaxoImages = "VaxoImages";
inline const std::string CPDF_PdfKeyVaxoMissingImages = "VaxoMissingImages";
inline const std::string CPDF_PdfKeyVAXO_RasterImage = "VAXO_RasterImage";
inline const std::string CPDF_PdfKeyColors = "Colors";
inline const std::string CPDF_PdfKeyVAXO_CepsData = "VAXO_CepsData";
inline const std::string CPDF_PdfKeyPageletContainer = "PageletContainer";
inline const std::string CPDF_PdfKeyAttributes = "Attributes";
inline const std::string CPDF_PdfKeyIsAMScreened = "IsAMScreened";
inline const std::string CPDF_PdfKeyVAXO_StartCepsData = "VAXO_StartCepsData";
inline const std::string CPDF_PdfKeyVAXO_EndCepsData = "VAXO_EndCepsData";
inline const std::string CPDF_PdfKeyCepsDataValidation = "CepsDataValidation";
inline const std::string CPDF_PdfKeyQZL_LineworkLayer = "QZL_LineworkLayer";
inline const std::string CPDF_PdfKeyQZL_ContoneLayer = "QZL_ContoneLayer";

// PDF/X output intents
inline const std::string CPDF_PdfKeyGTS_PDFXVersion = "GTS_PDFXVersion";
inline const std::string CPDF_PdfKeyGTS_PDFXConformance = "GTS_PDFXConformance";
inline const std::string CPDF_PdfKeyGTS_PDFX = "GTS_PDFX";
inline const std::string CPDF_PdfKeyOutputIntents = "OutputIntents";
inline const std::string CPDF_PdfKeyOutputIntent = "OutputIntent";
inline const std::string CPDF_PdfKeyOutputConditionIdentifier = "OutputConditionIdentifier";
inline const std::string CPDF_PdfKeyOutputCondition = "OutputCondition";
inline const std::string CPDF_PdfKeyRegistryName = "RegistryName";
inline const std::string CPDF_PdfKeyDestOutputProfile = "DestOutputProfile";
inline const std::string CPDF_PdfKeyPDF_X_1_2001 = "PDF/X-1:2001";
inline const std::string CPDF_PdfKeyPDF_X_1a_2001 = "PDF/X-1a:2001";
inline const std::string CPDF_PdfKeyPDF_X_3_2002 = "PDF/X-3:2002";

// Message prefixes
inline const std::string CPDF_PdfKeyErrorReadingFromKey = "Error reading from key ";
inline const std::string CPDF_PdfKeyErrorWritingToKey = "Error writing to key ";
