#include "app.h"

#include "state/content_graph_holder.h"
#include "state/providers.h"

#include <QVBoxLayout>

KestralonApp::KestralonApp(Providers& providers, QWidget* parent) : QWidget(parent), _providers(providers)
{
    setWindowTitle(QStringLiteral("TALVORIN"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Start the corpus load now so it is under way before the first screen asks.
    _providers.contentGraph();
}
