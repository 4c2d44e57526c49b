#include "Construction/CheckLists/CheckList.h"

namespace Build {

CheckList::CheckList(std::string name) : m_name(std::move(name)), m_root(std::make_shared<CheckListItem>()) {}

CheckList::~CheckList() = default;

boost::signals2::connection CheckList::ConnectConfirm(const std::function<void()>& confirm) {
    boost::signals2::connection connection = m_confirmed.connect(confirm);
    m_connections.emplace_back(connection);
    return connection;
}

bool CheckList::Update() {
    m_validationEnabled = m_root->Evaluate();
    return m_validationEnabled;
}

void CheckList::SelectItem(const void* object) {
    CheckListItem* item = m_root->FindItem(object);
    if (!item || item == m_selected) return;
    m_selected = item;
    item->OnActivate();
}

void CheckList::Confirm() {
    if (m_validationEnabled) m_confirmed();
}

} // namespace Build
