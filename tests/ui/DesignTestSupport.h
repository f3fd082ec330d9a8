/*
 * Shared support for design tests: a minimal container, and a check that returns one readable
 * message per mistake in a design, or none. findDesignErrors first builds containers for the
 * design's control descriptions with ContainerBuilder and DesignContainers. It then walks each
 * page's entries in order to check row anchors and the indices the sections name. Last it checks
 * each activation rule, from the design and from any section, against the parameter table and the
 * built containers.
 */
#pragma once

#include "UITestSupport.h"
#include "ui/framework/design/ContainerBuilder.h"
#include "ui/framework/design/DesignContainers.h"
#include "ui/framework/design/PluginDesign.h"
#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace ui_test
{
// The least a container needs to be placed, coloured, dimmed and laid out.
class PlainContainer : public UIContainer
{
public:
    PlainContainer() : UIContainer("Plain") {}
    // Binds to nothing, since this container holds no parameter.
    void attach(juce::AudioProcessorValueTreeState&) override {}
};

// A design's mistakes that would leave a control out or misplace it at run time: described
// controls that build nothing or are placed nowhere, cells naming no control, an index in two
// sections of a page, rows anchored to no entry, rules watching or dimming nothing.
inline std::vector<std::string> findDesignErrors(PluginDesign& design, const ParameterList& parameterList)
{
    std::vector<std::string> errors;
    const auto& table = parameterList.parameters();
    // A negative or too large index gives null instead of a read past the table.
    const auto entryAt = [&table](int index) -> ParameterBase* {
        return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)]
                                                                            : nullptr;
    };
    const auto controls = design.getControlDescriptions();
    const auto pages = design.getPages();

    ContainerBuilder builder;
    // Descriptions that built nothing come back in unbuilt with a reason; only built indices count
    // as shown.
    const DesignContainers built(controls, table, builder);
    for (const auto& unbuilt : built.unbuilt)
        errors.push_back("index " + std::to_string(unbuilt.index) + ": " + unbuilt.reason);
    std::set<int> shown;
    for (const auto& [index, container] : built.containers)
        shown.insert(index);

    std::set<int> placed;
    for (const auto* page : pages)
    {
        std::set<int> onThisPage;
        // Rows are tracked by counting entries: when the row number changes, the finished row's
        // count becomes previousRowSize, and the new row's anchor must fall inside it. Example:
        // row 0 has two entries; a row 1 entry anchored at 1 passes, one anchored at 2 is
        // reported.
        std::size_t previousRowSize = 0;
        std::size_t rowSize = 0;
        int row = 0;
        for (const auto& entry : page->entries)
        {
            const auto where = "page \"" + page->name + "\": ";
            if (entry.row != row)
            {
                previousRowSize = rowSize;
                rowSize = 0;
                row = entry.row;
                if (entry.anchor < 0 || static_cast<std::size_t>(entry.anchor) >= previousRowSize)
                    errors.push_back(where + "row " + std::to_string(row) + " is anchored to no entry");
            }
            ++rowSize;
            // An entry without a section still counts toward its row's size.
            if (entry.section == nullptr)
                continue;
            for (const int key : entry.section->getControlKeys())
            {
                if (!shown.contains(key))
                    errors.push_back(where + "section " + entry.section->title + " names index " +
                                     std::to_string(key) + ", which has no container");
                // onThisPage starts empty on every page, so an index may sit on two pages but not
                // in two sections of one page.
                if (!onThisPage.insert(key).second)
                    errors.push_back(where + "index " + std::to_string(key) + " is in two sections");
                placed.insert(key);
            }
        }
    }
    // Every built container must be listed by a section on some page.
    for (const int index : shown)
        if (!placed.contains(index))
            errors.push_back("index " + std::to_string(index) + " is placed in no section");

    // Rules come both from the design and from sections that carry their own rule.
    auto rules = design.getActivationRules();
    for (const auto* page : pages)
        for (const auto& entry : page->entries)
            if (entry.section != nullptr && entry.section->rule != nullptr)
                rules.push_back(entry.section->rule.get());
    for (const auto* rule : rules)
    {
        for (const auto& condition : rule->conditions)
            if (entryAt(condition.parameter) == nullptr)
                errors.push_back("a rule watches parameter " + std::to_string(condition.parameter) +
                                 ", which does not exist");
        for (const int target : rule->targets)
            if (!shown.contains(target))
                errors.push_back("a rule dims index " + std::to_string(target) + ", which has no container");
    }
    return errors;
}
} // namespace ui_test
