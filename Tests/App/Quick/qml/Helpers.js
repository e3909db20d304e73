.pragma library

// The first item under `item` (itself included) whose objectName is `name`.
function findNamed(item, name) {
    if (!item)
        return null
    if (item.objectName === name)
        return item
    var children = item.children !== undefined ? item.children : []
    for (var i = 0; i < children.length; ++i) {
        var found = findNamed(children[i], name)
        if (found)
            return found
    }
    if (item.contentItem !== undefined && item.contentItem && item.contentItem.parent !== item) {
        var inContent = findNamed(item.contentItem, name)
        if (inContent)
            return inContent
    }
    return null
}
