#pragma once

#include "core/shell/Workstation.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// The model selection screen without its window: what its controls show and what each of its
// events does to the run's model, the link and the settings files. The window only mirrors these
// texts and lists into its controls and forwards the technician's choices.
class ModelSelection {
public:
    explicit ModelSelection(Workstation& ws);

    // --- What the controls show ---
    const std::vector<std::string>& models() const { return models_; }       // CmbModelName list
    const std::string& model() const { return model_; }                      // CmbModelName text
    const std::vector<std::string>& destinations() const { return dests_; }  // CmbTypeName list
    const std::string& destination() const { return dest_; }                 // CmbTypeName text
    static const std::vector<std::string>& ports();                          // Combo1 list
    const std::string& port() const { return port_; }                        // Combo1 text
    const std::string& tvSystem() const { return tvSystem_; }                // Option1: NTSC or PAL
    Language language() const { return language_; }                          // Option2
    bool loading() const { return loading_; }

    // --- Events ---
    // The screen loads: model list, ports, the NTSC option and the language option. False, after
    // the critical box, when there is no model folder at all; the program must then end.
    bool Load();
    // The one-shot loader after load: puts the model, port, television system and destination
    // saved in TovmeW.ini into the controls. A value that was never saved leaves its control as
    // load set it.
    void LoadSavedSettings();
    // Selection of a model: the destinations of that model and television system, and the run's
    // model. A model without destinations is reported once (not while loading).
    void ChooseModel(const std::string& model);
    // Selection of a destination.
    void ChooseDestination(const std::string& dest);
    // Click on NTSC or PAL; the destinations are listed again for that system.
    void ChooseTvSystem(const std::string& tvSystem);
    // The port text as typed or picked.
    void SetPort(const std::string& port);
    // Click on a language option: Language.dat is rewritten at once.
    void ChooseLanguage(Language language);

    // "To Menu": opens the link on the chosen port, then writes Language.dat and TovmeW.ini and
    // confirms the model. False, after the unit error, when the link cannot be opened: the screen
    // stays.
    bool ToMenu();
    // Closing the window by its close control: as ToMenu, but the choice holds for this run only
    // and nothing is written. False, after the unit error, when the link cannot be opened.
    bool Close();
    // The interface version check with its two boxes (nothing more after a failed link check).
    void CheckInterfaceVersion();

private:
    void fillDestinations();
    void applyToRun();
    bool openLinkOnChosenPort();

    Workstation& ws_;
    std::filesystem::path modelRoot_;
    std::vector<std::string> models_;
    std::string model_;
    std::vector<std::string> dests_;
    std::string dest_;
    std::string port_;
    std::string tvSystem_;
    Language language_;
    bool loading_ = false;
};

}  // namespace tovme
