#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ordel {

// The design-time attributes a form stores for a placed control: named
// values, a value equal to its default left out.
using PropertyBag = QVariantMap;

// The stored value converted to T, or the default when absent or not
// convertible.
template <class T>
T readProperty(const PropertyBag& bag, const QString& key, const T& defaultValue)
{
    const auto it = bag.constFind(key);
    if (it == bag.constEnd())
        return defaultValue;
    const QVariant value = it.value();
    if (!value.canConvert<T>())
        return defaultValue;
    return value.value<T>();
}

template <class T>
void writeProperty(PropertyBag& bag, const QString& key, const T& value, const T& defaultValue)
{
    if (value != defaultValue)
        bag.insert(key, QVariant::fromValue(value));
}

} // namespace ordel
