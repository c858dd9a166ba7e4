/*
 * Wraps the Fusion style in a proxy that answers two metrics itself and leaves the others to the
 * base.
 */
#include "app/PanelStyle.h"

#include <QStyleFactory>

namespace app {

// The proxy takes ownership of the created style.
PanelStyle::PanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int PanelStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
        return 13;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace app
