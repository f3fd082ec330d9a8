        /* Claims the current thread as the message thread, then opens the X window system. */
        MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        XWindowSystem::getInstance();
