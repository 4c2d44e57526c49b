/*
 * Feeds one item to the engine's placement mode from the building-site advisor, and waits on the
 * messenger to learn when it may be offered. HandleMessage turns the element available and nothing
 * here turns it off again, so the event matters once. The details button and a folding window both
 * end in Place, while OnDeselected puts the engine back in normal mode. The element must stay
 * subscribed for its whole life, so the constructor and destructor pair the two messenger calls.
 */
#include "UI/Advisors/AdvisorElementBuildingSiteHoister.h"
#include <CEGUI/CEGUI.h>
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Messenger.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorBuildingSite.h"

namespace Build {

AdvisorElementBuildingSiteHoister::AdvisorElementBuildingSiteHoister(const std::string& name,
                                                                     const std::string& imageName,
                                                                     const std::string& itemName,
                                                                     class AdvisorBuildingSite* advisor)
    : AdvisorElement(name, imageName, DetailsLayout, advisor), m_siteAdvisor(advisor), m_itemName(itemName) {
    SetAvailable(false);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

AdvisorElementBuildingSiteHoister::~AdvisorElementBuildingSiteHoister() {
    // The messenger was handed this raw pointer, so it has to be withdrawn before the object goes.
    Tarnwick::Messenger::GetInstance().Unsubscribe(this);
}

bool AdvisorElementBuildingSiteHoister::IsInterestedIn(unsigned id) const { return id == MSG_TASK_STATE_CHANGED; }

void AdvisorElementBuildingSiteHoister::HandleMessage(const Tarnwick::Message& message) {
    auto* state = dynamic_cast<const TaskMessage*>(&message);
    // Leaves early once available, so later task messages cost no lookup.
    if (!state || state->first != 2 || IsAvailable()) return;
    // The message may carry a whole task or a subtask; a subtask is traced to the task it belongs
    // to, whose work floor decides.
    std::shared_ptr<Task> task = std::dynamic_pointer_cast<Task>(state->GetTask());
    if (!task)
        if (auto subTask = std::dynamic_pointer_cast<SubTask>(state->GetTask())) task = subTask->GetTask();
    // Strictly above: with ground floor 3, work on floor 3 changes nothing and work on floor 4
    // makes the item available.
    if (task && task->GetWorkFloor() > GameScene::GetInstance().GetGroundFloor()) SetAvailable(true);
}

void AdvisorElementBuildingSiteHoister::Place() { GameEngine::GetInstance().StartItemPlacement(m_itemName); }

void AdvisorElementBuildingSiteHoister::OnDeselected() { GameEngine::GetInstance().SetNormalMode(false); }

void AdvisorElementBuildingSiteHoister::OnRetractChanged(bool retracted, int notify) {
    // Unfolding, or folding with notify 0, places nothing.
    if (retracted && notify != 0) Place();
}

bool AdvisorElementBuildingSiteHoister::OnSelected(const CEGUI::EventArgs& args) {
    AdvisorElement::OnSelected(args);
    class AdvisorBuildingSite& advisor = *m_siteAdvisor;
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    if (advisor.HasWidget("_traceButton")) {
        CEGUI::Window* trace = advisor.GetWidget("_traceButton");
        trace->setText(texts.GetText(std::string("_558")));
        // Read at selection time only: an item that becomes available while its details are open
        // shows an enabled button at the next selection.
        trace->setEnabled(IsAvailable());
        advisor.AddConnection(
            trace->subscribeEvent(CEGUI::Window::EventMouseClick,
                                  CEGUI::Event::Subscriber(&AdvisorElementBuildingSiteHoister::OnTraceClicked, this)),
            true);
    }
    if (advisor.HasWidget("_icon"))
        advisor.GetWidget("_icon")->setProperty("Image", std::string(ListImageset) + "/" + GetImageName());
    if (advisor.HasWidget("_description"))
        advisor.GetWidget("_description")
            ->setText(m_description.empty() ? CEGUI::String() : texts.GetText(m_description));
    return true;
}

bool AdvisorElementBuildingSiteHoister::OnTraceClicked(const CEGUI::EventArgs& args) {
    // The click event fires for other mouse buttons too, so the left one is picked out here.
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) Place();
    return true;
}

} // namespace Build
