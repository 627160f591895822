#include "platform/media/TrialErrors.h"

#include "platform/media/GstSetup.h"

#include <cstring>
#include <gst/gst.h>
#include <mutex>
#include <vector>

// The errors noted so far, each with a reference to the element that was on trial.
struct TrialErrors::Notes {
    struct Entry {
        GstElement* element;
        std::string text;
    };

    std::mutex mutex;
    std::vector<Entry> notes;
    std::function<void()> noted;

    ~Notes() {
        for (const Entry& note : notes)
            gst_object_unref(note.element);
    }

    // Keeps the first error of each element: the one that stopped it.
    void Add(GstElement* element, std::string text) {
        {
            std::lock_guard lock(mutex);
            for (const auto& [known, _] : notes)
                if (known == element)
                    return;
            notes.push_back({GST_ELEMENT(gst_object_ref(element)), std::move(text)});
        }
        noted();
    }
};

namespace {

// The bus between one plugged element and its decodebin. decodebin locks the element's state
// for as long as the element is on trial and unlocks it once it keeps it.
struct Tap {
    GstElement* element; // owns the tap's bus, so it outlives every message posted there
    GstBus* next;        // the decodebin's bus for its elements, held
    std::function<void(GstElement*, std::string)> note;
};

GstBusSyncReply OnTapped(GstBus*, GstMessage* message, gpointer data) {
    const auto* tap = static_cast<Tap*>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR && gst_element_is_locked_state(tap->element))
        tap->note(tap->element, ErrorText(message));
    gst_bus_post(tap->next, gst_message_ref(message));
    return GST_BUS_DROP;
}

void DropTap(gpointer data) {
    auto* tap = static_cast<Tap*>(data);
    gst_object_unref(tap->next);
    delete tap;
}

bool IsDecodeBin(GstBin* bin) {
    GstElementFactory* factory = gst_element_get_factory(GST_ELEMENT(bin));
    return factory && std::strcmp(gst_plugin_feature_get_name(factory), "decodebin") == 0;
}

} // namespace

TrialErrors::TrialErrors(std::function<void()> noted) : notes_(std::make_shared<Notes>()) {
    notes_->noted = std::move(noted);
}

TrialErrors::~TrialErrors() = default;

void TrialErrors::Watch(GstBin* bin, GstElement* element) {
    if (!IsDecodeBin(bin))
        return;
    GstBus* next = gst_element_get_bus(element);
    if (!next)
        return;
    // The notes hold the elements that they name: the tap only looks for them.
    auto* data = new Tap{element, next,
                         [weak = std::weak_ptr<Notes>(notes_)](GstElement* on, std::string text) {
                             if (const auto notes = weak.lock())
                                 notes->Add(on, std::move(text));
                         }};
    GstBus* tap = gst_bus_new();
    gst_bus_set_sync_handler(tap, OnTapped, data, DropTap);
    gst_element_set_bus(element, tap);
    gst_object_unref(tap);
}

std::string TrialErrors::Kept() const {
    std::lock_guard lock(notes_->mutex);
    for (const auto& [element, text] : notes_->notes) {
        GstObject* parent = gst_object_get_parent(GST_OBJECT(element));
        const bool kept = parent && !gst_element_is_locked_state(element);
        if (parent)
            gst_object_unref(parent);
        if (kept)
            return text;
    }
    return {};
}
