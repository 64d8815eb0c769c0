#pragma once

class QObject;
class OperatorPrompt;

// Points every table dataset of `window` (its Dataset children, in creation order)
// whose tag is 1 or 2 at the current year's table: tag 1 → CurrentArTable, tag 2 →
// CurrentDeTable. A dataset that was open is reopened on the new table (AppError
// with the server's message when that table is missing); a closed one stays closed.
// Other tags are not touched. Shows the busy cursor through `prompt` when given.
void AttachYearlyTables(QObject* window, OperatorPrompt* prompt = nullptr);

// Closes every table and query dataset of `window`.
void CloseWindowDatasets(QObject* window);
