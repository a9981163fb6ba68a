#pragma once
// Texts of the web creation dialog; the texts it shares with the other
// dialogs are in dialog_texts.h.

namespace kivra::texts {

inline constexpr const char* WebCaption = "Web Creation";
inline constexpr const char* WebProfilesLabel = "Pro&files";
inline constexpr const char* WebProfilesHint =
    "Select the profile you want to use here and click on the Make button to start";

inline constexpr const char* WebAdd = "Add";
inline constexpr const char* WebEdit = "Edit";
inline constexpr const char* WebRemove = "Remove";
inline constexpr const char* WebUpdate = "Update";
inline constexpr const char* WebDiscard = "Discard";
inline constexpr const char* WebMake = "Make";
inline constexpr const char* WebMakeHint = "Make Web Photo Gallery";

inline constexpr const char* WebTabGeneral = "General Options";
inline constexpr const char* WebTabNavigation = "Navigation Text";
inline constexpr const char* WebTabSmall = "Small Buttons";
inline constexpr const char* WebTabLarge = "Large Buttons";
inline constexpr const char* WebTabImage = "Image Options";
inline constexpr const char* WebTabHeading = "Heading/Footing";

inline constexpr const char* WebProfileName = "Profile N&ame";
inline constexpr const char* WebProfileNameHint = "Name of current Web gallery creation profile";
inline constexpr const char* WebPageTitle = "&Page Title";
inline constexpr const char* WebPageTitleHint =
    "The title that will appear on the browser system bar. Leave blank for default";
inline constexpr const char* WebGalleryKind = "Gallery &Kind";
inline constexpr const char* WebGalleryKindItems[] = {
    "&Default (simple)", "C&oppermine Photo Gallery style", "&Modern (responsive)"};
inline constexpr const char* WebGalleryKindHint =
    "Generate a simple Web gallery or a CPG style Web gallery";
inline constexpr const char* WebColorScheme = "Colo&r scheme (CSS)";
inline constexpr const char* WebDefaultCss = "&Use default CSS";
inline constexpr const char* WebDefaultCssHint = "Auto generate my CSS style for colors and fonts";
inline constexpr const char* WebCustomCss = "U&se a custom CSS";
inline constexpr const char* WebCustomCssHint = "Uses a custom CSS found on the WEB";
inline constexpr const char* WebCssUrl = "&Url path";
inline constexpr const char* WebCssUrlHint = "Path or web address of the custom style sheet";
inline constexpr const char* WebCreateZip = "Generate &Zip file";
inline constexpr const char* WebCreateZipHint =
    "Also generate a ZIP file for Web users to download";
inline constexpr const char* WebCreateSlideShow = "Generate Slidesho&w";
inline constexpr const char* WebCreateSlideShowHint =
    "Generate additional HTML files for slide showing";
inline constexpr const char* WebLinkToTopPage = "Lin&k to top-page";
inline constexpr const char* WebLinkToTopPageHint =
    "If you call the Web gallery from a main page insert that page's URL here";

inline constexpr const char* WebText = "Text";
inline constexpr const char* WebTooltip = "Tooltip";
// Group caption, text hint and tooltip hint of each navigation button, in element order.
inline constexpr const char* WebNavigationGroups[] = {
    "&Top Page", "&First Page", "&Previous Page", "&Next Page", "&Last Page", "Slidesho&w", "&Zip"};
inline constexpr const char* WebNavigationTextHints[] = {
    "Top Page Text (will be placed below top page image)",
    "First Page Text (will be placed below first page image)",
    "Previous Page Text (will be placed below previous page image)",
    "Next Page Text (will be placed below next page image)",
    "Last Page Text (will be placed below last page image)",
    "Slideshow Page Text (will be placed below slideshow page image)",
    "Dowload Zip Text (will be placed below dowload zip image)"};
inline constexpr const char* WebNavigationAltHints[] = {
    "Top Page Tooltip (will be placed in the \"alt\" parameter)",
    "First Page Tooltip (will be placed in the \"alt\" parameter)",
    "Previous Page Tooltip (will be placed in the \"alt\" parameter)",
    "Next Page Tooltip (will be placed in the \"alt\" parameter)",
    "Last Page Tooltip (will be placed in the \"alt\" parameter)",
    "Slideshow Page Tooltip (will be placed in the \"alt\" parameter)",
    "Zip Tooltip (will be placed in the \"alt\" parameter)"};

inline constexpr const char* WebUseDefaultSmall = "&Use default small buttons";
inline constexpr const char* WebUseDefaultSmallHint = "Use default small navigation buttons";
inline constexpr const char* WebUseDefaultLarge = "&Use default large buttons";
inline constexpr const char* WebUseDefaultLargeHint = "Use default large navigation buttons";
inline constexpr const char* WebButtonPictures[] = {"&Top page",  "F&irst page", "Pr&evious page",
                                                    "Ne&xt page", "&Last page",  "Slidesho&w",
                                                    "&Zip File"};
inline constexpr const char* WebButtonPictureHint =
    "Path or web address of a custom picture for this button";

inline constexpr const char* WebReshrink = "Reshrin&k destination images";
inline constexpr const char* WebReshrinkHint =
    "Reshrink destination images during web gallery creation";
inline constexpr const char* WebMethod = "Method";
inline constexpr const char* WebPercentageHint =
    "Resize image by amount of percentage (range is 5 to 100%)";
inline constexpr const char* WebResizeFilter = "Re&size Filter";
inline constexpr const char* WebResizeFilterHint = "How to resize images";
inline constexpr const char* WebConvert = "C&onvert destination images";
inline constexpr const char* WebConvertHint = "Convert destination images to WEB safe formats";
inline constexpr const char* WebDestinationFormat = "Destination format";
// WebP has no access key: every letter of it is taken on its page.
inline constexpr const char* WebDestinationFormatItems[] = {"&JPG", "&PNG", "&GIF", "WebP"};
inline constexpr const char* WebDestinationFormatHint =
    "Choose the format of the destination images";

inline constexpr const char* WebHeaderFooter = "&Use custom header and  footer";
inline constexpr const char* WebCustomHeader = "C&ustom header";
inline constexpr const char* WebCustomHeaderHint =
    "Type the HTML code for your custom header here or paste from clipboard";
inline constexpr const char* WebCustomFooter = "Cu&stom footer";
inline constexpr const char* WebCustomFooterHint =
    "Type the HTML code for your custom footer here or paste from clipboard";

inline constexpr const char* WebNewProfileName = "New";
inline constexpr const char* WebButtonsRepaired =
    "One of the fields in the %s buttons page is empty\n%s buttons will be used for this profile";
inline constexpr const char* WebSmall = "Small";
inline constexpr const char* WebLarge = "Large";
inline constexpr const char* WebSelectDirectory = "Select a directory";
inline constexpr const char* WebSaveFailed = "Cannot write to %s - %s";

}  // namespace kivra::texts
