#pragma once
// The two interfaces of the MPRIS2 object as introspection describes them; the session bus
// library adds the standard ones.
#include <QString>

QString MprisInterfacesXml();
