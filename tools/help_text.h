#pragma once
// The usage instructions shown by the help window, one fixed list of lines
// per topic. The window (tools/help_window.h) only puts them into its memo.
#include <QStringList>

// Heading line that starts every help text.
QString HelpHeading();

// The lines of one help topic (1 main workflow, 2 progress reports,
// 3 material deliveries, 5 analysis coefficients, 6 divisions and analysis
// codes, 17 critical path, 31 equipment mobilisation). Any other number
// has no lines.
QStringList HelpTopicLines(int topic);

// The whole text of the help window for a topic: the heading, an empty
// line, the topic's lines and a closing empty line.
QStringList HelpText(int topic);
