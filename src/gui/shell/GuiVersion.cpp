// Placeholder so the GUI library has a translation unit until the windows land.
namespace tovme::gui {
int guiLibraryVersion() { return 1; }
}  // namespace tovme::gui
