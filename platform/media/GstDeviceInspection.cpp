/*
 * Reports on the open pipeline: its applied level, its top element and its elements' factory
 * names, with -1.0, null or an empty list when there is none.
 */
#include "platform/media/GstDeviceShared.h"

#include <gst/gst.h>

double GstMediaDevice::AppliedVolume() const {
    return pipeline_ && pipeline_->level ? pipeline_->level->Applied() : -1.0;
}

// No reference is added for the caller.
GstElement* GstMediaDevice::PipelineElement() const {
    return pipeline_ ? pipeline_->element : nullptr;
}

QStringList GstMediaDevice::ElementNames() const {
    QStringList names;
    if (!pipeline_)
        return names;
    // Descends into nested bins; the top element itself is not listed.
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline_->element));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        GstElementFactory* factory =
            gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        if (factory)
            names << QString::fromUtf8(gst_plugin_feature_get_name(factory));
        // Drops the reference to this element before the next one is stored.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return names;
}
