/*
 * Defines the one shared ResultRows that searches fill and orderings reorder.
 */
#include "search/result_rows.h"

ResultRows resultRows;
