/*
 * Gathers help records into sections by a linear search on the parent name, opening a new section
 * when no earlier one carries that name.
 */
#include "game/scenes/ready/help_sections.h"

VECTOR_CLASS<cHelpSection> BuildHelpSections(const VECTOR_CLASS<cEdHelp>& helps) {
  VECTOR_CLASS<cHelpSection> sections;
  for (const cEdHelp& help : helps) {
    cHelpSection* section = nullptr;
    for (cHelpSection& s : sections)
      if (s.m_strName == help.m_strParent) section = &s;
    if (!section) {
      sections.push_back(cHelpSection());
      // Taken only after the push, since growing the list may move its elements.
      section = &sections.back();
      section->m_strName = help.m_strParent;
    }
    cHelpTopic topic;
    topic.m_strTitle = help.m_strHeading;
    topic.m_Pages = help.m_vText;
    section->m_Topics.push_back(topic);
  }
  return sections;
}
