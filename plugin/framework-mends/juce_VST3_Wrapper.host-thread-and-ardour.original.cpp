        blueCatPatchwork |= isBlueCatHost (context);

        return kResultTrue;
    }
