#include "data/storage/XmlText.h"

namespace record {
namespace {

// Visits every node below `top` in document order; `visit` sees the node and its depth (1 for
// a child of `top`). False as soon as an element lies deeper than `maxDepth`.
template <class Visit>
bool walk(const pugi::xml_node& top, int maxDepth, Visit visit) {
    int depth = 1;
    pugi::xml_node node = top.first_child();
    while (node) {
        visit(node);
        if (pugi::xml_node child = node.first_child()) {
            if (depth == maxDepth) return false;
            node = child;
            ++depth;
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == top) return true;
        }
        node = node.next_sibling();
    }
    return true;
}

}  // namespace

bool appendInnerText(const pugi::xml_node& node, std::string& out, int maxDepth) {
    return walk(node, maxDepth, [&](const pugi::xml_node& n) {
        // An element's value is empty unless its first text was embedded in it.
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_element) out += n.value();
    });
}

bool nestsDeeperThan(const pugi::xml_node& node, int maxDepth) {
    return !walk(node, maxDepth, [](const pugi::xml_node&) {});
}

}  // namespace record
