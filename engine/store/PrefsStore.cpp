#include "engine/store/PrefsStore.hpp"

namespace eng {

std::uint32_t PrefsStore::slot(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it != index_.end()) return it->second;
    const auto i = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(Entry{std::string(key), {}, false});
    index_.emplace(std::string(key), i);
    return i;
}

const PrefsStore::Entry* PrefsStore::find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void PrefsStore::set(std::uint32_t s, Value v) {
    Entry& e = entries_[s];
    if (e.value == v) return;
    e.value = std::move(v);
    e.dirty = true;
    dirty_ = true;
}

PrefKey PrefsStore::intern(std::string_view key) {
    std::lock_guard lock(mutex_);
    return PrefKey{slot(key)};
}

int PrefsStore::getInt(std::string_view key, int d) const {
    std::lock_guard lock(mutex_);
    const Entry* e = find(key);
    return e && std::holds_alternative<int>(e->value) ? std::get<int>(e->value) : d;
}
float PrefsStore::getFloat(std::string_view key, float d) const {
    std::lock_guard lock(mutex_);
    const Entry* e = find(key);
    return e && std::holds_alternative<float>(e->value) ? std::get<float>(e->value) : d;
}
std::string PrefsStore::getString(std::string_view key, std::string d) const {
    std::lock_guard lock(mutex_);
    const Entry* e = find(key);
    return e && std::holds_alternative<std::string>(e->value) ? std::get<std::string>(e->value) : d;
}
void PrefsStore::setInt(std::string_view key, int v) {
    std::lock_guard lock(mutex_);
    set(slot(key), v);
}
void PrefsStore::setFloat(std::string_view key, float v) {
    std::lock_guard lock(mutex_);
    set(slot(key), v);
}
void PrefsStore::setString(std::string_view key, std::string v) {
    std::lock_guard lock(mutex_);
    set(slot(key), std::move(v));
}
int PrefsStore::getInt(PrefKey k, int d) const {
    std::lock_guard lock(mutex_);
    const Value& v = entries_[k.index].value;
    return std::holds_alternative<int>(v) ? std::get<int>(v) : d;
}
float PrefsStore::getFloat(PrefKey k, float d) const {
    std::lock_guard lock(mutex_);
    const Value& v = entries_[k.index].value;
    return std::holds_alternative<float>(v) ? std::get<float>(v) : d;
}
void PrefsStore::setInt(PrefKey k, int v) {
    std::lock_guard lock(mutex_);
    set(k.index, v);
}
void PrefsStore::setFloat(PrefKey k, float v) {
    std::lock_guard lock(mutex_);
    set(k.index, v);
}
PrefsStore::Value PrefsStore::get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Entry* e = find(key);
    return e ? e->value : Value{};
}
bool PrefsStore::dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

}  // namespace eng
