#pragma once

#include <QProxyStyle>

namespace app {

// Fusion with the classic 13-pixel check box indicator, so the light boxes that are only
// 13 pixels high show their whole box.
class PanelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    PanelStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};

} // namespace app
