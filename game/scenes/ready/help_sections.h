#pragma once
// The help texts of the database gathered for the formation scene's help viewer: one section
// per group name (in the order each group first appears), its topics in database order.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/cEdHelp.h"

#include <string>

struct cHelpTopic {
  std::string m_strTitle;
  VECTOR_CLASS<cEdHelpText> m_Pages;
};

struct cHelpSection {
  std::string m_strName;
  VECTOR_CLASS<cHelpTopic> m_Topics;
};

// Groups are matched by exact name.
VECTOR_CLASS<cHelpSection> BuildHelpSections(const VECTOR_CLASS<cEdHelp>& helps);
